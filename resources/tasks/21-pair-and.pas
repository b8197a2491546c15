{ Название: Пара чисел: and
  Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
  Ввод: 11 9
  Подсказка: 4 }
var s, t: integer;
begin
  readln(s, t);
  if (s > 10) and (t > 10) then
    writeln('YES')
  else
    writeln('NO')
end.
