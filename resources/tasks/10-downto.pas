{ Название: Цикл с downto
  Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
  Подсказка: 7-8 }
program downtoloop;
var
  i: integer;
  A: array[1..10] of integer;
begin
  A[10] := 1;
  for i := 9 downto 1 do
    A[i] := A[i + 1] * 2 - i;
  for i := 1 to 10 do
    write(A[i]:6);
end.
