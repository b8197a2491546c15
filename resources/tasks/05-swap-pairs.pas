{ Название: Обмен соседних пар
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-13 }
program swappairs;
var
  i, t: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := 9 - i;
  for i := 0 to 4 do
  begin
    t := A[2 * i];
    A[2 * i] := A[2 * i + 1];
    A[2 * i + 1] := t
  end;
  for i := 0 to 9 do
    write(A[i]:3);
end.
