// Название: Пара чисел: not
// Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
// Ввод: 5 -4
// Подсказка: 7
#include <iostream>
using namespace std;

int main() {
    int s, t;
    cin >> s >> t;
    if (!(s > 8) && t % 2 == 0 || s == t)
        cout << "YES" << endl;
    else
        cout << "NO" << endl;
    return 0;
}
