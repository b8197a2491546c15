{ Название: Два массива
  Задание: определить, чему окажутся равны элементы массива B после выполнения программы.
  Подсказка: 9-10 }
program twoarrays;
var
  i: integer;
  A: array[0..9] of integer;
  B: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := i * 3 mod 7;
  for i := 0 to 9 do
    B[i] := A[9 - i] - A[i];
  for i := 0 to 9 do
    write(B[i]:4);
end.
