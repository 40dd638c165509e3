// The promotion list the app ships with: used until a list has been downloaded, and by a start
// with no settings file and no network.
#pragma once

inline constexpr const char* kBuiltInCrossPromoList =
    "1|com.crayonbox.puzzles;"
    "2|com.crayonbox.abc_tracing;"
    "3|com.crayonbox.numbers;"
    "4|com.crayonbox.shapes;"
    "5|com.crayonbox.piano;"
    "6|com.crayonbox.memory;"
    "7|com.crayonbox.dot_to_dot;"
    "8|com.crayonbox.glow_draw;"
    "9|com.crayonbox.animal_sounds;"
    "10|com.crayonbox.cars;"
    "11|com.crayonbox.dress_up;"
    "12|com.crayonbox.bubbles;"
    "13|com.crayonbox.cake_maker;"
    "14|com.crayonbox.space;"
    "15|com.crayonbox.ocean;"
    "16|com.crayonbox.farm;"
    "17|com.crayonbox.dinosaurs;"
    "18|com.crayonbox.stickers;"
    "19|com.crayonbox.mazes;"
    "20|com.crayonbox.bedtime;"
    "21|com.crayonbox.music;"
    "22|com.crayonbox.garden;"
    "23|com.crayonbox.weather;"
    "24|com.crayonbox.castle;";
