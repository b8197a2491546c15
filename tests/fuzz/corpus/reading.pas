{ Название: Чтение
  Задание: что напечатает программа?
  Ввод: 3 -4
  $1F
  7 x }
var s, t, n, i: integer; a: array[1..3] of integer;
begin
  readln(s, t);
  read(n);
  readln;
  if (s > 2) and not (t > 0) or (n = 0) then writeln('YES') else writeln('NO');
  for i := 1 to 3 do read(a[i]);
  writeln(a[1])
end.
