// Название: Значение рекурсивной функции
// Задание: определить, чему равно F(6), и сколько раз при этом будет вызвана функция F.
// Подсказка: 4-9
#include <iostream>
using namespace std;

int F(int n) {
    if (n <= 2)
        return n;
    else
        return F(n - 1) + 2 * F(n - 2);
}

int main() {
    cout << F(6) << endl;
    return 0;
}
