{ Название: Цикл while
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 8-13 }
program whileloop;
var
  i: integer;
  A: array[0..9] of integer;
begin
  for i := 0 to 9 do
    A[i] := i;
  i := 0;
  while i < 9 do
  begin
    A[i] := A[i] + A[i + 1];
    i := i + 3
  end;
  for i := 0 to 9 do
    write(A[i]:4);
end.
