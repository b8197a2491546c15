# Название: Функция над списком
# Задание: определить, что напечатает программа. Функция count_above получает список и число и
#   возвращает, сколько элементов списка больше этого числа.
# Подсказка: 1-6
def count_above(b, limit):
    count = 0
    for k in range(8):
        if b[k] > limit:
            count = count + 1
    return count

A = [0] * 8
for i in range(8):
    A[i] = (i + 1) * 7 % 10
print(count_above(A, 4))
print(count_above(A, A[0]))
