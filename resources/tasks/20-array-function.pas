{ Название: Функция над массивом
  Задание: определить, что напечатает программа. Функция CountAbove получает массив и число и
  возвращает, сколько элементов массива больше этого числа.
  Подсказка: 8-17 }
program arrayFunction;
type
  TArr = array[1..8] of integer;
var
  i: integer;
  A: TArr;

function CountAbove(B: TArr; limit: integer): integer;
var
  k, count: integer;
begin
  count := 0;
  for k := 1 to 8 do
    if B[k] > limit then
      count := count + 1;
  CountAbove := count
end;

begin
  for i := 1 to 8 do
    A[i] := (i * 7) mod 10;
  writeln(CountAbove(A, 4));
  writeln(CountAbove(A, A[1]))
end.
