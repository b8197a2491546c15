{ Название: Пара чисел: or
  Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
  Ввод: 3 2
  Подсказка: 4 }
var s, t: integer;
begin
  readln(s, t);
  if (s < 5) or (t > 7) then
    writeln('YES')
  else
    writeln('NO')
end.
