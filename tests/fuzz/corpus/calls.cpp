/*
 * Exercises mutual recursion, a countdown, reference parameters and an array changed in place
 * through its parameter, with calls counting the entries to F.
 */
#include <iostream>
using namespace std;

const int N = 6;
int A[N] = {5, -2, 7, 0, 3, 1};
int calls;

int G(int n);

int F(int n) {
    calls++;
    if (n <= 1)
        return 1;
    return F(n - 1) + G(n - 2);
}

int G(int n) {
    if (n <= 0)
        return 0;
    return F(n / 2) * 2 - 1;
}

bool odd(int x) {
    // The remainder of a negative odd number is -1, so -3 needs the test against zero.
    if (x < 0)
        return x % 2 != 0;
    return x % 2 == 1;
}

void swapCells(int &x, int &y) {
    int t = x;
    x = y;
    y = t;
}

int largest(int a[], int n) {
    int m = a[0];
    for (int i = 1; i < n; i++)
        if (a[i] > m) m = a[i];
    return m;
}

void sortPass(int a[N], int n, int &swaps) {
    for (int i = 0; i + 1 < n; i++)
        if (a[i] > a[i + 1]) {
            swapCells(a[i], a[i + 1]);
            swaps++;
        }
}

void down(int n) {
    if (n == 0)
        return;
    cout << n << " ";
    down(n - 1);
}

int main() {
    int s = 0, k = 0;
    down(3);
    cout << endl << F(6) << " " << calls << endl;
    for (int pass = 0; pass < 3; pass++) sortPass(A, N, k);
    // Three passes leave k at 8 and the largest value is 7, so s stays 0 here.
    if (odd(k) || !odd(largest(A, N)))
        s = largest(A, N) + F(2);
    swapCells(s, A[0]);
    cout << s << " " << k << " " << A[0] << " " << (true && odd(-3)) << endl;
    return 0;
}
