{ Название: Замена по условию
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-12 }
program replace;
var
  i: integer;
  A: array[1..10] of integer;
begin
  for i := 1 to 10 do
    A[i] := (i * 7) mod 10;
  for i := 1 to 10 do
    if A[i] > 4 then
      A[i] := A[i] - 5
    else
      A[i] := A[i] + 5;
  for i := 1 to 10 do
    write(A[i]:3);
end.
