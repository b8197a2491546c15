A = [4, -2, 7, 0, 5, 1]
B = [0] * 6
n = len(A)
s = 0
flag = False
for i in range(n - 1, -1, -1):
    B[i] = A[-i - 1] // 2 + A[i] % 3
    if B[i] > 2 and not flag:
        flag = True
    elif 0 <= B[i] < 2:
        continue
    else:
        s += B[i]
k = 0
while k < n:
    k += 1
    if k == 4:
        break
print(s, k, flag, sep=', ', end='\n\n')
print('B:', B[0], B[-1])
for x in B:
    if x > 2:
        B[-1] = x
print(x)
