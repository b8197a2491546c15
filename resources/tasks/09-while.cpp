// Название: Цикл while
// Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
// Подсказка: 9-13
#include <iostream>
using namespace std;

int main() {
    int i;
    int A[10];
    for (i = 0; i < 10; i++)
        A[i] = i;
    i = 0;
    while (i < 9) {
        A[i] = A[i] + A[i + 1];
        i = i + 3;
    }
    for (i = 0; i < 10; i++)
        cout << A[i] << " ";
    return 0;
}
