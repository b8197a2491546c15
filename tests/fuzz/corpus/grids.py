A = [[0] * 3 for i in range(4)]
B = [[1, 2], [3, 4], [5, 6]]
for i in range(len(A)):
    for j in range(len(A[i])):
        A[i][j] = i * 3 + j - B[i % 3][j % 2]
d = 0
for i in range(3):
    d += A[i][-1 - i] + len(B[i])
print(d, A[-1][-1], B[2][1])
A[d % 4][5] = 1
