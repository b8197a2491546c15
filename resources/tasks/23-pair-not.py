# Название: Пара чисел: not
# Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
# Ввод: 5 -4
# Подсказка: 2
s, t = map(int, input().split())
if not s > 8 and t % 2 == 0 or s == t:
    print('YES')
else:
    print('NO')
