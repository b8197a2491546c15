// Название: Пара чисел: and
// Задание: программа прочитала пару чисел s и t. Что она напечатает: YES или NO?
// Ввод: 11 9
// Подсказка: 7
#include <iostream>
using namespace std;

int main() {
    int s, t;
    cin >> s >> t;
    if (s > 10 && t > 10)
        cout << "YES" << endl;
    else
        cout << "NO" << endl;
    return 0;
}
