{ Название: Сортировка пузырьком, два прохода
  Задание: определить, чему окажутся равны элементы массива A после двух проходов сортировки
  «пузырьком».
  Подсказка: 8-15 }
program bubble;
var
  i, j, t: integer;
  A: array[1..8] of integer;
begin
  for i := 1 to 8 do
    A[i] := (i * 5) mod 9;
  for j := 1 to 2 do
    for i := 1 to 8 - j do
      if A[i] > A[i + 1] then
      begin
        t := A[i];
        A[i] := A[i + 1];
        A[i + 1] := t
      end;
  for i := 1 to 8 do
    write(A[i]:3);
end.
