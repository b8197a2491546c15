// Название: Функция над массивом
// Задание: определить, что напечатает программа. Функция CountAbove получает массив и число и
//   возвращает, сколько элементов массива больше этого числа.
// Подсказка: 6-12
#include <iostream>
using namespace std;

int A[8];

int CountAbove(int B[], int limit) {
    int count = 0;
    for (int k = 0; k < 8; k++)
        if (B[k] > limit)
            count = count + 1;
    return count;
}

int main() {
    int i;
    for (i = 0; i < 8; i++)
        A[i] = (i + 1) * 7 % 10;
    cout << CountAbove(A, 4) << endl;
    cout << CountAbove(A, A[0]) << endl;
    return 0;
}
