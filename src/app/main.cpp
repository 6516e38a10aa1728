#include <cstdio>
int main(){std::puts("korvel"); return 0;}
