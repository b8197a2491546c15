// Название: Две функции вызывают друг друга
// Задание: определить, чему равно значение F(5). Функция F объявлена заранее (прототип), потому
//   что G вызывает её раньше, чем она описана.
// Подсказка: 4-18
#include <iostream>
using namespace std;

int F(int n);

int G(int n) {
    if (n <= 1)
        return 1;
    else
        return F(n - 1) - G(n - 1);
}

int F(int n) {
    if (n <= 1)
        return 1;
    else
        return F(n - 1) + G(n - 1);
}

int main() {
    cout << F(5) << endl;
    return 0;
}
