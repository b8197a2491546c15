// Название: Подсчёт по остатку
// Задание: определить, чему окажется равно значение переменной k после выполнения программы.
// Подсказка: 9-12
#include <iostream>
using namespace std;

int main() {
    int i, k;
    int A[11];
    for (i = 0; i < 11; i++)
        A[i] = i * i + 1;
    k = 0;
    for (i = 0; i < 11; i++)
        if (A[i] % 3 == 2)
            k = k + 1;
    cout << k << endl;
    return 0;
}
