// A small JavaScript sample.
/* Counts to three. */
function count(limit) {
  let total = 0;
  for (let i = 0; i < limit; i++) total += i;
  return "total: " + total + ' done';
}
console.log(count(3));
