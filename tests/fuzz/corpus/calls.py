A = [5, 3, 8, 1, 9, 2]
count = 0
def swap(a, i, j):
    t = a[i]
    a[i] = a[j]
    a[j] = t
def smallest(a, start):
    best = start
    for k in range(start + 1, len(a)):
        if a[k] < a[best]:
            best = k
    return best
def is_even(n):
    if n == 0:
        return True
    return is_odd(n - 1)
def is_odd(n):
    if n == 0:
        return False
    return is_even(n - 1)
def F(n):
    global count
    count += 1
    if n <= 2:
        return n
    return F(n - 1) + 2 * F(n - 2)
def show(n):
    if n > 0:
        print(n, end=' ')
        show(n - 2)
        print(n * 10, end=' ')
for i in range(len(A) - 1):
    swap(A, i, smallest(A, i))
show(5)
print()
print(F(6), count, is_even(7), is_odd(A[0]))
x = F(A[-1] % 4) - F(1)
print(A[0], A[-1], x // (x - 2))
