/*
 * Builds the 1024-byte initial program. The array starts all zero, and only the bytes written
 * below become non-zero. Two helpers do the writing: one puts a single value over an inclusive
 * index span, the other writes a run of values to consecutive indices.
 */
#include "InitProgram.h"

#include <initializer_list>

Program makeInitProgram()
{
    Program p {};

    // Writes value to every index from first to last inclusive, so fill (0, 3, 24) sets bytes 0,
    // 1, 2 and 3.
    auto fill = [&p] (int first, int last, int value)
    {
        for (int i = first; i <= last; ++i)
            p[static_cast<size_t> (i)] = static_cast<std::uint8_t> (value);
    };
    // Writes the values to consecutive indices starting at first, so the eight values given at 20
    // land on bytes 20..27.
    auto list = [&p] (int first, std::initializer_list<int> values)
    {
        for (int v : values)
            p[static_cast<size_t> (first++)] = static_cast<std::uint8_t> (v);
    };

    fill (0, 3, 24);     p[4] = 46;  p[5] = 54;  fill (6, 7, 50);  p[8] = 100;  p[9] = 75;
    fill (12, 13, 1);    p[17] = 1;  p[18] = 2;  p[19] = 3;
    list (20, { 7, 8, 9, 10, 4, 5, 6, 7 });
    fill (28, 31, 64);   fill (48, 51, 70);  fill (56, 59, 1);  fill (74, 75, 7);

    p[91] = 91;  p[92] = 70;  p[94] = 163;  p[99] = 127;  p[100] = 99;  p[101] = 127;
    list (103, { 120, 240, 80, 60, 7, 9, 5, 3 });
    fill (123, 126, 127);  fill (135, 138, 64);  fill (143, 146, 134);  p[159] = 5;

    p[179] = 193;  fill (180, 183, 127);  p[194] = 1;  p[199] = 33;  p[204] = 14;  p[206] = 127;
    p[209] = 11;  p[211] = 40;
    list (226, { 15, 16, 17, 20, 25, 27 });
    list (242, { 150, 240, 160, 127, 254 });  fill (247, 257, 127);
    list (258, { 64, 31, 33, 30, 107, 107 });

    p[276] = 120;  fill (277, 278, 1);  p[280] = 1;  p[281] = 2;  p[285] = 6;

    // Twenty bytes starting at Row::name (378), exactly filling the name field up to byte 397.
    list (378, { 0x42, 0x61, 0x73, 0x69, 0x63, 0x20, 0x50, 0x72, 0x6F, 0x67,
                 0x72, 0x61, 0x6D, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20 });
    p[398] = 143;  p[418] = 1;  fill (462, 477, 16);

    list (512, { 60, 63, 67, 72, 65, 68, 72, 77, 67, 70, 74, 79, 72, 70, 67, 63 });
    fill (528, 639, 127);  fill (640, 655, 60);  fill (656, 767, 127);
    list (768, { 91, 102, 94, 22, 100, 108, 87, 33, 93, 112, 89, 77, 83, 97, 87, 121 });
    fill (896, 911, 100);

    return p;
}
