// Название: Матрица: суммы строк и диагональ
// Задание: определить, что выведет программа (сумму каждой строки матрицы A, затем сумму её главной диагонали) и чему окажутся равны элементы A.
// Подсказка: 11-16, 19-20
#include <iostream>
using namespace std;

const int N = 4;

int main() {
    int A[N][N];
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++)
            A[i][j] = (i + 2 * j + 3) % 5;
    for (int i = 0; i < N; i++) {
        int s = 0;
        for (int j = 0; j < N; j++)
            s = s + A[i][j];
        cout << s << " ";
    }
    cout << endl;
    int d = 0;
    for (int i = 0; i < N; i++)
        d = d + A[i][i];
    cout << d << endl;
    return 0;
}
