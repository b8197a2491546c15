{ Название: Значение рекурсивной функции
  Задание: определить, чему равно F(6), и сколько раз при этом будет вызвана функция F.
  Подсказка: 3-9 }
program valueRecursion;

function F(n: integer): integer;
begin
  if n <= 2 then
    F := n
  else
    F := F(n - 1) + 2 * F(n - 2)
end;

begin
  writeln(F(6))
end.
