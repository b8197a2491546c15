{ Название: Заполнение по формуле
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 6-7 }
program formula;
var
  i: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := 3 * i - 10;
  for i := 0 to 9 do
    write(A[i]:4);
end.
