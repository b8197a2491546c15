{ Название: Обмен через параметры-переменные
  Задание: определить, чему окажутся равны элементы массива A. Процедура Swap меняет местами
  значения тех ячеек, которые ей переданы (параметры var).
  Подсказка: 6-13, 19 }
program swapThroughVar;
var
  i: integer;
  A: array[1..6] of integer;

procedure Swap(var x, y: integer);
var
  t: integer;
begin
  t := x;
  x := y;
  y := t
end;

begin
  for i := 1 to 6 do
    A[i] := i * 3 mod 7;
  for i := 1 to 3 do
    Swap(A[i], A[7 - i]);
  for i := 1 to 6 do
    write(A[i]:3)
end.
