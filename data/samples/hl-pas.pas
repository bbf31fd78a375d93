{ A small Pascal sample. }
program Hello;
(* counts to three *)
var
  i: Integer;
begin
  for i := 1 to 3 do
    WriteLn('hello ', i); // greet
end.
