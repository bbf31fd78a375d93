# A small Ruby sample.
=begin
A block comment.
=end
class Greeter
  def initialize(name)
    @name = name
  end

  def greet(times = 2)
    times.times { |i| puts "hello #{@name} #{i}" }
    'done'
  end
end
