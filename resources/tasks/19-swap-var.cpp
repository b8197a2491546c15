// Название: Обмен через параметры-ссылки
// Задание: определить, чему окажутся равны элементы массива A. Функция Swap меняет местами
//   значения тех ячеек, которые ей переданы (параметры-ссылки int &).
// Подсказка: 6-11, 18
#include <iostream>
using namespace std;

int A[6];

void Swap(int &x, int &y) {
    int t;
    t = x;
    x = y;
    y = t;
}

int main() {
    int i;
    for (i = 0; i < 6; i++)
        A[i] = (i + 1) * 3 % 7;
    for (i = 0; i < 3; i++)
        Swap(A[i], A[5 - i]);
    for (i = 0; i < 6; i++)
        cout << "  " << A[i];
    return 0;
}
