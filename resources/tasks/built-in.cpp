// Название: Встроенное задание
// Задание: определить чему окажутся равны элементы этого массива.
// Подсказка: 6-8, 12-15
#include <iostream>
using namespace std;

int main() {
    int i, k;
    int A[11];
    for (i = 0; i <= 10; i++)
        A[i] = i;
    for (i = 0; i <= 10; i++)
        cout << A[i] << " ";
    cout << endl;
    k = A[10];
    for (i = 0; i <= 9; i++)
        A[i] = A[i + 1];
    A[0] = k;
    for (i = 0; i <= 10; i++)
        cout << A[i] << " ";
    return 0;
}
