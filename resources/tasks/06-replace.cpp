// Название: Замена по условию
// Задание: определить, чему окажутся равны элементы массива A после выполнения программы.
// Подсказка: 9-13
#include <iostream>
using namespace std;

int main() {
    int i;
    int A[10];
    for (i = 0; i < 10; i++)
        A[i] = (i + 1) * 7 % 10;
    for (i = 0; i < 10; i++)
        if (A[i] > 4)
            A[i] = A[i] - 5;
        else
            A[i] = A[i] + 5;
    for (i = 0; i < 10; i++)
        cout << A[i] << " ";
    return 0;
}
