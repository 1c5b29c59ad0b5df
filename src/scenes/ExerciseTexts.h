// What the player reads about each exercise of the course: its name, split into short lines
// for the picker's cards.
#pragma once

#include <array>
#include <string>

namespace scenes {

/// Exercise names by number (index 0 is the whole course), with line breaks for the cards.
inline const std::array<const char*, 12> kExerciseCardNames = {
    "Toàn bộ\nbài thi",
    "Xuất phát",
    "Dừng xe nhường\nđường cho\nngười đi bộ",
    "Dừng xe và khởi\nhành ngang dốc",
    "Qua hàng đinh,\nqua đường\nvuông góc",
    "Dừng xe ở ngã tư\ncó tín hiệu\nđiều khiển",
    "Đi đường vòng\nquanh co",
    "Ghép xe dọc",
    "Dừng xe nơi giao\nnhau với\nđường sắt",
    "Tăng tốc",
    "Ghép xe dọc\n(lần hai)",
    "Kết thúc",
};

/// The number a player sees for exercise `n`: the truck has no exercise 10, so its finish (11)
/// is shown as exercise 10.
inline int ShownExerciseNumber(int n, bool truck) {
  return truck && n == 11 ? 10 : n;
}

/// "Bài n" as the player sees it.
inline std::string ExerciseTitle(int n, bool truck) {
  return "Bài " + std::to_string(ShownExerciseNumber(n, truck));
}

}  // namespace scenes
