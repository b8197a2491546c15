// Название: Пара чисел: or
// Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
// Ввод: 3 2
// Подсказка: 7
#include <iostream>
using namespace std;

int main() {
    int s, t;
    cin >> s >> t;
    if (s < 5 || t > 7)
        cout << "YES" << endl;
    else
        cout << "NO" << endl;
    return 0;
}
