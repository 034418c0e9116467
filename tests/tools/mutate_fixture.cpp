// A few lines of each kind that the mutation tool changes, and some it must leave alone.
#include <string>

#define LIMIT 4 // a preprocessor line: left alone

void Note(const std::string& Text);

bool Less(int a, int b) {
    return a < b;
}

int Clamp(int Value, bool Wide) {
    if (Value >= 10 && !Wide) return 9;
    const char* Sample = "a < b == c && 5"; // nor the text of a literal
    Note(Sample);
    Value += 2;
    Value *= 3;
    return Value == 7 ? 0 : Value;
}

void Reset(int& Value) {
    Value = 0;
    /* a < b */ Note("reset");
}

bool Enabled() {
    return true;
}
