// A small Rust sample.
/* Sums a vector. */
fn main() {
    let values: Vec<i32> = vec![1, 2, 3];
    let total: i32 = values.iter().sum();
    println!("total = {}", total);
}
