# Ввод:
#   2 5
#   2
#   -3
#   8
s, t = map(int, input().split())
n = int(input('n = '))
A = [0] * 3
for i in range(n):
    A[i] = int(input())
if s < t or not n > 5:
    print('YES')
