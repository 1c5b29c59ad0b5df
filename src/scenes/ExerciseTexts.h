// What the player reads about each exercise of the course: its name, split into short lines
// for the picker's cards; its help page (what to do, what costs points), shown by the help panel
// and on the first play of the exercise; and the short instruction of the first exercises.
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

/// A help page: its title after "Bài n - " (the last page has a title of its own) and its text.
struct ExercisePage {
  const char* title;
  const char* body;
};

/// Page k-1 explains exercise k; page 11 is for a player who has completed them all and goes on to
/// the whole course.
inline const std::array<ExercisePage, 12> kExercisePages = {{
    {"Xuất phát",
     "• Xe đỗ ở số N: nổ máy, đạp phanh rồi chuyển sang số D (phím G) khi sẵn sàng đi.\n"
     "• Thắt dây an toàn và bật xi nhan trái trước khi qua vạch xuất phát.\n"
     "• Sau khi nổ máy, bạn có 30 giây để cho xe qua vạch xuất phát.\n"
     "• Tắt xi nhan trước khi tới vạch kết thúc bài.\n"
     "• Lỗi: không thắt dây an toàn -5, không bật xi nhan -5, không tắt xi nhan -5."},
    {"Dừng xe nhường đường cho người đi bộ",
     "• Giảm tốc độ khi tới gần vạch dành cho người đi bộ.\n"
     "• Dừng xe sao cho đầu xe nằm trong khu vực dừng, trước vạch trắng.\n"
     "• Đi tiếp sau khi đã dừng hẳn.\n"
     "• Lỗi: dừng chưa tới vị trí -5, dừng quá vị trí -5, không dừng xe -5."},
    {"Dừng xe và khởi hành ngang dốc",
     "• Dừng xe trong khu vực dừng trên dốc, kéo phanh tay để xe không trôi.\n"
     "• Nhả phanh tay, tăng ga nhẹ và khởi hành, không để xe trôi lùi.\n"
     "• Lỗi: dừng chưa tới vị trí -5.\n"
     "• Dừng quá vị trí hoặc không dừng trên dốc: trượt bài thi."},
    {"Qua hàng đinh, qua đường vuông góc",
     "• Cho bánh xe đi đúng vào vệt bánh xe màu vàng.\n"
     "• Rẽ qua đường vuông góc chậm, không để bánh xe đè lên vạch.\n"
     "• Lỗi: bánh xe đè vạch -5 (thêm -5 sau mỗi 5 giây vẫn đè).\n"
     "• Không đi qua vệt bánh xe: trượt bài thi."},
    {"Dừng xe ở ngã tư có tín hiệu điều khiển",
     "• Quan sát đèn tín hiệu khi tới gần ngã tư.\n"
     "• Dừng xe trước vạch dừng, đầu xe trong khu vực dừng.\n"
     "• Chỉ đi qua ngã tư khi đèn xanh.\n"
     "• Lỗi: dừng sai vị trí -5, vượt đèn đỏ hoặc đèn vàng -10."},
    {"Đi đường vòng quanh co",
     "• Đi chậm, đánh lái sớm và đều tay theo hình chữ S.\n"
     "• Giữ cả bốn bánh xe trong làn, không chạm vạch giới hạn.\n"
     "• Lỗi: bánh xe đè vạch -5 (thêm -5 sau mỗi 5 giây vẫn đè).\n"
     "• Bánh xe lên vỉa hè: trượt bài thi."},
    {"Ghép xe dọc",
     "• Tiến xe qua khỏi nơi ghép xe rồi lùi xe vào nơi đỗ.\n"
     "• Đuôi xe phải vào hết khu vực đỗ, thân xe nằm thẳng trong vạch.\n"
     "• Bật xi nhan trái khi ra khỏi bài.\n"
     "• Khi có tín hiệu nguy hiểm: dừng xe trong 3 giây và bật đèn cảnh báo."},
    {"Dừng xe nơi giao nhau với đường sắt",
     "• Giảm tốc độ khi thấy biển báo đường sắt.\n"
     "• Dừng xe trước vạch dừng, đầu xe trong khu vực dừng.\n"
     "• Quan sát hai phía rồi mới cho xe đi qua đường sắt.\n"
     "• Lỗi: dừng sai vị trí -5, không dừng xe -5."},
    {"Tăng tốc",
     "• Tăng số, tăng tốc để đạt ít nhất 20 km/h trước điểm kiểm tra tốc độ.\n"
     "• Sau vạch kết thúc bài, giảm tốc độ về dưới 20 km/h.\n"
     "• Lỗi: chưa đạt 20 km/h -5, quá 20 km/h sau bài -1 mỗi 3 giây.\n"
     "• Khi có tín hiệu nguy hiểm: dừng xe trong 3 giây và bật đèn cảnh báo."},
    {"Ghép xe dọc (lần hai)",
     "• Lùi xe vào nơi đỗ thứ hai, thân xe nằm gọn trong vạch.\n"
     "• Bên trái xe không được đè lên vạch của nơi đỗ.\n"
     "• Bật xi nhan phải khi ra khỏi bài.\n"
     "• Lỗi: bánh xe đè vạch -5, không bật xi nhan -5."},
    {"Kết thúc",
     "• Bật xi nhan phải trước khi qua vạch kết thúc.\n"
     "• Giữ tốc độ vừa phải, không đè vạch trên đường về.\n"
     "• Đạt từ 80 điểm trở lên là đỗ bài thi sa hình.\n"
     "• Lỗi: không bật xi nhan phải -5."},
    {"Bạn đã mở khóa tất cả các bài",
     "• Hãy thử sức với toàn bộ bài thi sa hình, từ xuất phát tới kết thúc.\n"
     "• Bạn bắt đầu với 100 điểm; dưới 80 điểm là trượt.\n"
     "• Đi sai làn đường, lên vỉa hè hoặc hết giờ đều bị trượt ngay.\n"
     "• Có thể chọn lại từng bài trong menu để luyện thêm."},
}};

/// The instruction panel at the driver's left for exercises 1 to 3 (index 0 unused), where a new
/// driver most needs to be told what comes.
inline const std::array<const char*, 4> kExerciseInstructions = {
    "",
    "BÀI 1 - XUẤT PHÁT\nNổ máy, thắt dây an toàn, đạp phanh và chuyển số D, bật xi nhan trái rồi lái qua vạch "
    "xuất phát trong vòng 30 giây. Tắt xi nhan sau khi xuất phát.",
    "BÀI 2 - DỪNG XE NHƯỜNG ĐƯỜNG CHO NGƯỜI ĐI BỘ\nGiảm tốc độ và dừng hẳn sao cho đầu xe nằm trong khu vực dừng, "
    "trước vạch trắng. Dừng chưa tới hoặc quá vị trí, không dừng: mỗi lỗi -5.",
    "BÀI 3 - DỪNG XE VÀ KHỞI HÀNH NGANG DỐC\nDừng trong khu vực dừng trên dốc, kéo phanh tay. Nhả phanh tay, tăng ga "
    "nhẹ và đi tiếp, không để xe trôi lùi. Không dừng trên dốc: trượt bài thi.",
};

/// The number a player sees for exercise `n`: the truck has no exercise 10, so its finish (11)
/// is shown as exercise 10.
inline int ShownExerciseNumber(int n, bool truck) {
  return truck && n == 11 ? 10 : n;
}

/// The picture of exercise `n` (0: the whole course) on its card and help page, with the truck
/// on the truck's.
inline std::string ExercisePicture(int n, bool truck) {
  return "ex_" + std::to_string(n) + (truck ? "_truck" : "");
}

/// "Bài n" as the player sees it.
inline std::string ExerciseTitle(int n, bool truck) {
  return "Bài " + std::to_string(ShownExerciseNumber(n, truck));
}

}  // namespace scenes
