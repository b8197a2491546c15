{ Название: Накопленная сумма
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-9 }
program runningsum;
var
  i: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := i mod 4;
  for i := 1 to 9 do
    A[i] := A[i] + A[i - 1];
  for i := 0 to 9 do
    write(A[i]:4);
end.
