// Ввод: 4 99999999999
// 1 2
#include <iostream>
using namespace std;
int A[3];
int main() {
    int s = 0, t = 0;
    // 99999999999 exceeds a 32-bit int: t becomes 2147483647 and the later reads leave A zero.
    cin >> s >> t;
    for (int i = 0; i < 3; i++) std::cin >> A[i];
    if (s > 3 && !(t < 0)) cout << "YES" << endl;
    cout << s << " " << t << " " << A[0];
}
