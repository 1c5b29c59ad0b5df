#include "course/CourseText.h"

namespace CourseText {

std::string FailMessage(int32_t exercise) {
  return "BẠN ĐÃ THI TRƯỢT BÀI THI SỐ " + std::to_string(exercise) + "\n BẠN CẦN LUYỆN TẬP THÊM!";
}

std::string NextExercise(int32_t pathSelect, bool truck) {
  switch (pathSelect) {
    case 0:
      return "Tiếp theo: Bài thi sa hình đầy đủ";
    case 1:
      return "Tiếp theo: Bài 1 - Xuất phát";
    case 2:
      return "Tiếp theo: Bài 2 - Dừng xe nhường đường cho người đi bộ";
    case 3:
      return "Tiếp theo: Bài 3 - Dừng xe và khởi hành ngang dốc";
    case 4:
      return "Tiếp theo: Bài 4 - Đi xe qua hàng đinh, qua đường vuông góc";
    case 5:
      return "Tiếp theo: Bài 5 - Dừng xe ở ngã tư có tín hiệu điều khiển giao thông";
    case 6:
      return "Tiếp theo: Bài 6 - Đi đường vòng quanh co";
    case 7:
      return "Tiếp theo: Bài 7 - Ghép xe dọc";
    case 8:
      return "Tiếp theo: Bài 8 - Dừng xe nơi giao nhau với đường sắt";
    case 9:
      return "Tiếp theo: Bài 9 - Tăng tốc";
    case 10:
      return truck ? "Tiếp theo: Bài 10 - Kết thúc" : "Tiếp theo: Bài 10 - Ghép xe dọc";
    case 11:
      return truck ? "Tiếp theo: Bài 10 - Kết thúc" : "Tiếp theo: Bài 11 - Kết thúc";
    default:
      return {};
  }
}

std::string ScoreLine(int32_t score) {
  return "ĐIỂM SỐ: " + std::to_string(score) + " /100";
}

}  // namespace CourseText
