{ Название: Две функции вызывают друг друга
  Задание: определить, чему равно значение F(5). Функция F объявлена заранее (forward), потому что
  G вызывает её раньше, чем она описана.
  Подсказка: 5-19 }
program mutualRecursion;

function F(n: integer): integer; forward;

function G(n: integer): integer;
begin
  if n <= 1 then
    G := 1
  else
    G := F(n - 1) - G(n - 1)
end;

function F(n: integer): integer;
begin
  if n <= 1 then
    F := 1
  else
    F := F(n - 1) + G(n - 1)
end;

begin
  writeln(F(5))
end.
