{ Название: Матрица: суммы строк и диагональ
  Задание: определить, что выведет программа (сумму каждой строки матрицы A, затем сумму её главной диагонали) и чему окажутся равны элементы A.
  Подсказка: 11-17, 20-21 }
program matrix;
const
  n = 4;
var
  i, j, s, d: integer;
  A: array[1..n, 1..n] of integer;
begin
  for i := 1 to n do
    for j := 1 to n do
      A[i, j] := (i + 2 * j) mod 5;
  for i := 1 to n do
  begin
    s := 0;
    for j := 1 to n do
      s := s + A[i, j];
    write(s, ' ')
  end;
  writeln;
  d := 0;
  for i := 1 to n do
    d := d + A[i, i];
  writeln(d)
end.
