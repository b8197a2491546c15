// clang-format off
// What the C++ reader refuses, each as written.
#define N 10
#include "iostream"
#include <climits> int x;
int a = 0x1F + 012 + 10uLL + 1'000 + 1.5 + .5 + 1e3 + 'a' + 99999999999999999999;
const char *s = "\x41\r\q" L"a" R"(a)" "a"_s;
struct P { int x; } p; int y = p.x <<= 1 ? 6 & 3 : a<:2:>;
int $x = café @ ` № \ 2;
/* open
