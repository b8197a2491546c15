/*
 * Fills an array, then runs for, while and do loops whose bodies change s, k and g.
 */
#include <iostream>
using namespace std;

const int N = 10, Half = N / 2;
int A[N];
int n = 10, g;

int main() {
    int B[5] = {3, 1, 4};
    int s = 0, k;
    k = 3;
    for (int i = 0; i < n; i++)
        A[i] = 10 * i + B[i % 5];
    for (int i = n - 1; i > 0; i -= 2) {
        // && binds tighter than or, and k is still 3, so each pass takes this branch and s reaches
        // 84.
        if (A[i] % 2 == 0 && !(A[i] > 50) or k == 3)
            s += A[i] / 3;
        else if (s > 100)
            break;
        else
            continue;
    }
    while (k > 0) {
        k--;
        ++g;
    }
    do {
        int t = s % 7;
        s -= t;
        s *= 2;
        s /= 3;
    } while (s > 10);
    cout << s << " " << (s < k) << endl;
    for (int i = 0; i < n; i++) cout << A[i] << " ";
    return 0;
}
