/*
 * Mixes loop forms, compound assignments, both spellings of the logical operators and a non-ASCII
 * name in one main.
 */
#include <iostream>
using namespace std;

// An exam's fragment with every mark the C++ reader knows.
int main() {
    int A[11];
    int B[5] = {3, 1, 4, 1, 5};
    int i, k = 10, s = 0, сумма = 0;
    for (i = 0; i <= 10; i++) A[i] = 10 * i + B[i % 5];
    for (i = 0; i < 10; i++) {
        A[i] = A[i + 1]; /* shift
                            left */
    }
    while (k > 0) {
        s += A[k] / 3;
        k -= 2;
        k *= 1;
        k /= 1;
        k %= 100;
    }
    do {
        k++;
        // For k from 1 to 4 this holds, and continue goes on to the test k <= 3, so the loop ends
        // at k = 4.
        if (k == 5 && s != 0 || !(k >= 7) and not(k < -1) or k > 2)
            continue;
        else
            break;
    } while (k <= 3);
    for (i = 10; i >= 0; --i) std::cout << A[i] << " " << (s << 1 >> 1);
    cout << "\t\"итог\"\\\n" << сумма << endl;
    return 0;
}
