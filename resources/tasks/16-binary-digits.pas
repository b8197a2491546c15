{ Название: Рекурсия печатает после вызова
  Задание: определить, что напечатает вызов G(13): процедура печатает цифру уже после того, как
  вернулся её рекурсивный вызов.
  Подсказка: 3-10 }
program binaryDigits;

procedure G(n: integer);
begin
  if n >= 1 then
  begin
    G(n div 2);
    write(n mod 2)
  end
end;

begin
  G(13)
end.
