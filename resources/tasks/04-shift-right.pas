{ Название: Циклический сдвиг вправо
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-11 }
program shiftright;
var
  i, t: integer;
  A: array[1..10] of integer;
begin
  for i := 1 to 10 do
    A[i] := 2 * i;
  t := A[10];
  for i := 10 downto 2 do
    A[i] := A[i - 1];
  A[1] := t;
  for i := 1 to 10 do
    write(A[i]:4);
end.
