{ Название: Рекурсия печатает числа
  Задание: определить, что напечатает вызов F(4), и найти сумму напечатанных чисел.
  Подсказка: 3-11 }
program printRecursion;

procedure F(n: integer);
begin
  if n > 0 then
  begin
    write(n, ' ');
    F(n - 1);
    F(n - 2)
  end
end;

begin
  F(4)
end.
