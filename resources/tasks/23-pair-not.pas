{ Название: Пара чисел: not
  Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
  Ввод: 5 -4
  Подсказка: 4 }
var s, t: integer;
begin
  readln(s, t);
  if not (s > 8) and (t mod 2 = 0) or (s = t) then
    writeln('YES')
  else
    writeln('NO')
end.
