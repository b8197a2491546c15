// Название: Два массива
// Задание: определить, чему окажутся равны элементы массива B после выполнения программы.
// Подсказка: 10-11
#include <iostream>
using namespace std;

int main() {
    int i;
    int A[10];
    int B[10];
    for (i = 0; i < 10; i++)
        A[i] = i * 3 % 7;
    for (i = 0; i < 10; i++)
        B[i] = A[9 - i] - A[i];
    for (i = 0; i < 10; i++)
        cout << B[i] << " ";
    return 0;
}
