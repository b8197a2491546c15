// Название: Обмен соседних пар
// Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
// Подсказка: 9-13
#include <iostream>
using namespace std;

int main() {
    int i, t;
    int A[10];
    for (i = 0; i < 10; i++)
        A[i] = 9 - i;
    for (i = 0; i < 5; i++) {
        t = A[2 * i];
        A[2 * i] = A[2 * i + 1];
        A[2 * i + 1] = t;
    }
    for (i = 0; i < 10; i++)
        cout << A[i] << " ";
    return 0;
}
