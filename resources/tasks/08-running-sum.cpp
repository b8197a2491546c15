// Название: Накопленная сумма
// Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
// Подсказка: 9-10
#include <iostream>
using namespace std;

int main() {
    int i;
    int A[10];
    for (i = 0; i < 10; i++)
        A[i] = i % 4;
    for (i = 1; i < 10; i++)
        A[i] = A[i] + A[i - 1];
    for (i = 0; i < 10; i++)
        cout << A[i] << " ";
    return 0;
}
