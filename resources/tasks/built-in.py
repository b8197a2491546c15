# Название: Встроенное задание
# Задание: определить чему окажутся равны элементы этого массива.
# Подсказка: 1-3, 7-10
A = [0] * 11
for i in range(11):
    A[i] = i
for i in range(11):
    print(A[i], end=' ')
print()
k = A[10]
for i in range(10):
    A[i] = A[i + 1]
A[0] = k
for i in range(11):
    print(A[i], end=' ')
