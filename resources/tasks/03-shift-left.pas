{ Название: Циклический сдвиг влево
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-11 }
program shiftleft;
var
  i, t: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := 10 * i + 1;
  t := A[0];
  for i := 0 to 8 do
    A[i] := A[i + 1];
  A[9] := t;
  for i := 0 to 9 do
    write(A[i]:4);
end.
