{ Название: Большие числа
  Задание: определить значение переменной s после выполнения программы. }
program big;
var
  i, s: integer;
  A: array[1..8] of integer;
begin
  A[1] := 1250;
  for i := 2 to 8 do
    A[i] := A[i - 1] * 2 - 500 * i;
  s := 0;
  for i := 1 to 8 do
    if A[i] > 0 then
      s := s + A[i];
  writeln(s)
end.
