{ Название: Подсчёт с mod
  Задание: определить, чему окажется равно значение переменной k после выполнения программы.
  Подсказка: 8-11 }
program countmod;
var
  i, k: integer;
  A: array[0..10] of integer;
begin
  for i := 0 to 10 do
    A[i] := i * i + 1;
  k := 0;
  for i := 0 to 10 do
    if A[i] mod 3 = 2 then
      k := k + 1;
  writeln(k);
end.
