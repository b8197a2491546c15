/*
 * Adds i * j to a partly initialised grid and prints row sums 3, 9 and 12, then 4 + 4.
 */
#include <iostream>
using namespace std;
const int N = 3, M = 4;
int g[N][M] = {{1, 2}, {3}};
int main() {
    int a[2][3] = {1, 2, 3, 4};
    for (int i = 0; i < N; i++) {
        int s = 0;
        for (int j = 0; j < M; j++) {
            g[i][j] += i * j;
            s += g[i][j];
        }
        cout << s << " ";
    }
    cout << a[1][0] + g[2][2] << endl;
    int k = 3;
    a[1][k] = 1;
}
